#include "ui/dialogs/modalrunner.h"

#include <QDialog>

namespace {

std::function<int(QDialog&)>& runner() {
  static std::function<int(QDialog&)> installed;
  return installed;
}

}  // namespace

int runModal(QDialog& dialog) { return runner() ? runner()(dialog) : dialog.exec(); }

void setModalRunner(std::function<int(QDialog&)> replacement) { runner() = std::move(replacement); }
