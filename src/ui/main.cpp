#include "ui/programentry.h"

int main(int argc, char** argv) { return runNumarill(argc, argv); }
