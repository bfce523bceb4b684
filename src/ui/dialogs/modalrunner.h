// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "app/modaldialog.h"

class QDialog;

// The program's own modal dialogs (paste options, About) run through this
// layer, so a test can answer them in advance instead of a person: it installs
// a runner that looks at the dialog, sets its controls and returns the result.

// Runs the dialog modally and returns its result (QDialog::Accepted or
// Rejected): QDialog::exec() unless a test installed a runner. Its closing is
// reported as `kind` (reportModalDialogClosed).
int runModal(QDialog& dialog, ModalDialog kind);

// Installs a runner (an empty one: back to QDialog::exec()).
void setModalRunner(std::function<int(QDialog&)> runner);
