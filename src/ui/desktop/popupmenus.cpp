// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/popupmenus.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QWindow>

namespace {

// The program as screen readers see it: its windows, as Qt lists them, and
// the pop-up menus that show at the moment, which Qt leaves out (it skips
// every pop-up window).
class AccessibleProgram final : public QAccessibleInterface {
 public:
  bool isValid() const override { return true; }
  QObject* object() const override { return qApp; }
  QWindow* window() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return nullptr; }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> list = children();
    return index >= 0 && index < list.size() ? list.at(index) : nullptr;
  }
  int childCount() const override { return int(children().size()); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return int(children().indexOf(const_cast<QAccessibleInterface*>(child)));
  }
  QAccessibleInterface* focusChild() const override {
    if (QWidget* popup = QApplication::activePopupWidget())
      return QAccessible::queryAccessibleInterface(popup);
    if (QWindow* window = QGuiApplication::focusWindow()) return window->accessibleRoot();
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QGuiApplication::applicationName();
    if (t == QAccessible::Description) return QGuiApplication::applicationFilePath();
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return QRect(); }
  QAccessible::Role role() const override { return QAccessible::Application; }
  QAccessible::State state() const override { return QAccessible::State(); }

 private:
  static QList<QAccessibleInterface*> children() {
    QList<QAccessibleInterface*> list;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      if (window->type() == Qt::Popup || window->type() == Qt::Desktop) continue;
      if (QAccessibleInterface* root = window->accessibleRoot())
        if (root->object()) list.append(root);
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* menu = qobject_cast<QMenu*>(widget);
      if (menu && menu->isVisible() && !menu->parentWidget())
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu))
          list.append(iface);
    }
    return list;
  }
};

QAccessibleInterface* programAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String("QApplication") && object == qApp) return new AccessibleProgram;
  return nullptr;
}

// Installed when the program loads, before anything asks for the program's
// interface (an interface made once is kept).
const bool kProgramAccessibleInstalled = (QAccessible::installFactory(programAccessible), true);

}  // namespace

QMenu* newPopupMenu(QWidget* owner, const QString& name) {
  // Without a parent the menu's accessible parent is the program, which lists
  // it; with the window as its parent it would name a window that does not.
  auto* menu = new QMenu;
  menu->setTitle(name);
  menu->setAccessibleName(name);
  QObject::connect(owner, &QObject::destroyed, [menu] { delete menu; });
  return menu;
}
