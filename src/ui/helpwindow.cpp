// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/helpwindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/helptopics.h"
#include "ui/dialogs/dialogport.h"

namespace {

// Screen readers see the help window as a window (a frame) named as its title
// bar; a plain top-level widget would otherwise pass as a nameless filler.
QAccessibleInterface* helpFormAccessible(const QString& className, QObject* object) {
  // Only THelpForm widgets get the window role; returning null leaves every other class to Qt's
  // other factories and its default interfaces.
  if (className == QLatin1String("THelpForm") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

// Installed when the program loads, before the window's first interface.
const bool kHelpFormAccessibleInstalled = (QAccessible::installFactory(helpFormAccessible), true);

// The anchor becomes the URL fragment, so an empty anchor leaves a plain local-file URL that opens
// the page at its top.
QUrl pageUrl(const std::filesystem::path& page, const std::string& anchor) {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(page.string()));
  if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
  return url;
}

}  // namespace

// Qt::Window with no parent makes a top-level window that belongs to no other window, so a dialog
// that is modal to the main window does not block it.
THelpForm::THelpForm() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("HelpForm"));
  setWindowTitle(QStringLiteral("Numarill Help"));
  setAccessibleName(windowTitle());
  // The help window alone does not keep the program running.
  setAttribute(Qt::WA_QuitOnClose, false);

  m_btnContents = new QPushButton(QStringLiteral("&Contents"), this);
  m_btnContents->setObjectName(QStringLiteral("btnContents"));
  auto* back = new QPushButton(QStringLiteral("&Back"), this);
  back->setObjectName(QStringLiteral("btnBack"));
  auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
  forward->setObjectName(QStringLiteral("btnForward"));
  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("tbHelp"));
  // Links leaving the help are handed to the system's browser rather than replacing the shown
  // page.
  m_browser->setOpenExternalLinks(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnContents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(m_browser);

  // Both buttons start disabled because the browser's history is empty; the two connections below
  // keep them in step with the history afterwards.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
  connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  connect(m_btnContents, &QPushButton::clicked, this, [this] {
    // Until the first showPage the contents path is empty, so the button does nothing.
    if (!m_contents.empty()) m_browser->setSource(pageUrl(m_contents, {}));
  });
  // Esc closes the window, as it closes a dialog.
  auto* closeAction = new QAction(this);
  closeAction->setObjectName(QStringLiteral("acHelpClose"));
  closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
  // With a window shortcut, Esc fires while any widget of this window has focus, but never from
  // another window.
  closeAction->setShortcutContext(Qt::WindowShortcut);
  connect(closeAction, &QAction::triggered, this, &QWidget::close);
  addAction(closeAction);
  resize(640, 600);
}

void THelpForm::showPage(const std::filesystem::path& page, const std::string& anchor) {
  // The contents page is looked for in the same folder as the shown page, at the location
  // helpTopicLocation gives when there is no topic.
  m_contents = page.parent_path() / helpTopicLocation(std::nullopt).page;
  m_browser->setSource(pageUrl(page, anchor));
  // The same page again does not scroll by itself.
  if (!anchor.empty()) m_browser->scrollToAnchor(QString::fromStdString(anchor));
}

void THelpForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The opener is a QPointer, so an opener destroyed while help was open reads as null and is not
  // activated.
  if (event->isAccepted() && m_opener && m_opener->isVisible()) m_opener->activateWindow();
}

HelpViewer& HelpViewer::of(QWidget* owner, const std::filesystem::path& programFolder) {
  // Only direct children are searched; later calls for the same owner return the viewer the first
  // call made, which the owner deletes as its QObject child.
  if (auto* viewer = owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly))
    return *viewer;
  return *new HelpViewer(helpFolder(programFolder), owner);
}

HelpViewer::HelpViewer(const std::filesystem::path& helpFolder, QWidget* owner)
    : QObject(owner), m_folder(helpFolder), m_owner(owner) {}

// The help window has no parent, so the viewer deletes it itself; the QPointer is null if the
// window is already gone, and deleting null does nothing.
HelpViewer::~HelpViewer() { delete m_window; }

void HelpViewer::showTopic(std::optional<int> topic) {
  const HelpLocation location = helpTopicLocation(topic);
  const std::filesystem::path page = m_folder / location.page;
  std::error_code ec;
  // With the error_code overload a failing check does not throw: any failure counts as a missing
  // page.
  if (!std::filesystem::is_regular_file(page, ec)) {
    // The error box goes over whichever window is active, or over the owner when none is.
    showError(QApplication::activeWindow() ? QApplication::activeWindow() : m_owner,
              QString::fromStdString(missingHelpMessage(page)));
    return;
  }
  // The window is made on the first topic and reused for every later one.
  if (!m_window) m_window = new THelpForm;
  // A request from inside the help window does not make it its own opener.
  if (QWidget* opener = QApplication::activeWindow(); opener && opener != m_window)
    m_window->setOpener(opener);
  m_window->showPage(page, location.anchor);
  m_window->show();
  m_window->raise();
  m_window->activateWindow();
}

void HelpViewer::showForActiveWindow() {
  const QWidget* active = QApplication::activeWindow();
  // The active window's object name picks the help context; with no active window, the contents
  // page is shown.
  showTopic(active ? helpContextForForm(active->objectName().toStdString()) : std::nullopt);
}
