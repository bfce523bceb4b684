// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/modalrunner.h"

#include <QDialog>
#include <optional>

#include "ui/dialogs/dialogport.h"

namespace {

std::function<int(QDialog&)>& runner() {
  static std::function<int(QDialog&)> installed;
  return installed;
}

}  // namespace

int runModal(QDialog& dialog, ModalDialog kind) {
  std::optional<KeyboardReturn> keyboard(std::in_place);
  // An installed runner replaces exec(). The keyboard is given back before the closing is
  // reported, as in the dialog port.
  const int result = runner() ? runner()(dialog) : dialog.exec();
  keyboard.reset();
  reportModalDialogClosed(kind);
  return result;
}

void setModalRunner(std::function<int(QDialog&)> replacement) { runner() = std::move(replacement); }
