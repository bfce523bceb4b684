// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/menuhints.h"

#include <QMenu>
#include <QProxyStyle>

namespace {

// The desktop style, except that a disabled menu item can become the menu's
// current item: only the current item emits its hover and its status tip.
class DisabledItemsHoverStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

void showHintsOfDisabledItems(QMenu* menu) {
  // A widget does not own its style: the menu owns it as a child.
  auto* style = new DisabledItemsHoverStyle;
  style->setParent(menu);
  menu->setStyle(style);
}
