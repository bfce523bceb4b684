#include "ui/dialogs/modalrunner.h"

#include <QDialog>

#include "ui/dialogs/dialogport.h"

namespace {

std::function<int(QDialog&)>& runner() {
  static std::function<int(QDialog&)> installed;
  return installed;
}

}  // namespace

int runModal(QDialog& dialog, ModalDialog kind) {
  const int result = runner() ? runner()(dialog) : dialog.exec();
  reportModalDialogClosed(kind);
  return result;
}

void setModalRunner(std::function<int(QDialog&)> replacement) { runner() = std::move(replacement); }
