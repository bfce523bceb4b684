// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/programentry.h"

// The program's exit status is the value runNumarill returns.
int main(int argc, char** argv) { return runNumarill(argc, argv); }
