// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <optional>

class QPushButton;
class QTextBrowser;

// The help window: the HTML help document in a text browser, with buttons for
// the contents page and for going back and forward.
class THelpForm : public QWidget {
  Q_OBJECT

 public:
  THelpForm();

  QTextBrowser* browser() const { return m_browser; }
  // Shows a page of the help document, scrolled to the anchor when it has one.
  void showPage(const std::filesystem::path& page, const std::string& anchor);
  // The window that gets the keyboard back when the help window closes.
  void setOpener(QWidget* opener) { m_opener = opener; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<QWidget> m_opener;
  QTextBrowser* m_browser = nullptr;
  QPushButton* m_btnContents = nullptr;
  std::filesystem::path m_contents;
};

// Opens the help document for the program: one help window, made when it is
// first needed and closed with the viewer's owner (the main window).
//
// The window has no owner window of its own, so the modal paste options
// dialog, which is modal to the main window only, leaves it usable, and it
// does not keep the program running once the main window has closed.
class HelpViewer : public QObject {
  Q_OBJECT

 public:
  // The viewer of an owner window, made on first use, for the help folder
  // beside the program in `programFolder`.
  static HelpViewer& of(QWidget* owner, const std::filesystem::path& programFolder);

  HelpViewer(const std::filesystem::path& helpFolder, QWidget* owner);
  ~HelpViewer() override;

  // Shows a numbered topic, or the contents for nothing. A missing page is
  // reported in the error box and shows no window.
  void showTopic(std::optional<int> topic);
  // The Help command: the topic of the window that is active.
  void showForActiveWindow();

  THelpForm* window() const { return m_window; }

 private:
  std::filesystem::path m_folder;
  QWidget* m_owner;
  QPointer<THelpForm> m_window;
};
