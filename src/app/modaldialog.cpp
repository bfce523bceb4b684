/*
 * Decides for each modal dialog whether the key that closed it is swallowed: true for Save, Print,
 * Paste options and Note.
 */
#include "app/modaldialog.h"

bool swallowsNextKey(ModalDialog dialog) {
  switch (dialog) {
    case ModalDialog::SaveFile:
    case ModalDialog::Print:
    case ModalDialog::PasteOptions:
    case ModalDialog::Note:
      return true;
    case ModalDialog::Message:
    case ModalDialog::OpenFile:
    case ModalDialog::TapeFont:
    case ModalDialog::About:
      return false;
  }
  return false;
}
