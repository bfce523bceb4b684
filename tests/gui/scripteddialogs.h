// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>

#include "ui/dialogs/dialogport.h"

// Answers the program's dialogs in advance. A test queues what each dialog
// returns; every message is recorded; a dialog asked for with nothing queued is
// recorded as unexpected (and cancelled) instead of waiting for a person.
// Installs itself while it lives.
class ScriptedDialogs : public DialogPort {
 public:
  struct Message {
    MessageKind kind;
    QString text;
  };
  ScriptedDialogs() { setDialogs(this); }
  ~ScriptedDialogs() override {
    if (installedDialogs() == this) setDialogs(nullptr);
  }

  void answerFile(const QString& path, int filterIndex = 1) {
    m_files.push_back({true, path, filterIndex});
  }
  void cancelFile() { m_files.push_back({}); }
  // `familyPicked`: whether the user picked a family (false: only the size).
  void answerFont(const QFont& font, bool familyPicked = true) {
    m_fonts.push_back({true, font, familyPicked});
  }
  void cancelFont() { m_fonts.push_back({}); }
  // The print dialog's answer. A printer that was not given a PDF file to
  // print to prints to `pdfFile`, so that no real printer is ever used.
  void answerPrint(const PrintChoice& choice, const QString& pdfFile) {
    m_prints.push_back({choice, pdfFile});
  }
  void cancelPrint() { m_prints.push_back({}); }
  void answerNote(const QString& text) { m_notes.push_back({true, text}); }
  // The index of the button a question box is answered with.
  void answerQuestion(int button) { m_questions.push_back(button); }
  void clearQuestions() { m_questions.clear(); }
  void cancelNote() { m_notes.push_back({}); }

  // Whether a closing dialog hands the keyboard to its owner's window, as the
  // window system does (false: the keyboard stays where it was).
  bool ownerTakesKeyboard = false;

  QList<Message> messages;
  QStringList unexpected;              // dialogs nobody answered
  QList<FileDialogSetup> fileDialogs;  // what each file dialog was asked to show
  QList<QFont> fontDialogs;            // the font each font dialog started with
  QList<bool> printDialogs;            // whether each print dialog offered the selection
  QStringList noteDialogs;             // the note each note dialog started with
  struct Question {
    QString text;
    QStringList buttons;
  };
  QList<Question> questions;  // each question box asked

  void message(QWidget* parent, MessageKind kind, const QString& text) override {
    messages.append({kind, text});
    closing(parent);
  }
  FileChoice openFile(QWidget* parent, const FileDialogSetup& setup) override {
    fileDialogs.append(setup);
    closing(parent);
    return take(m_files, QStringLiteral("open dialog ") + setup.title);
  }
  FileChoice saveFile(QWidget* parent, const FileDialogSetup& setup) override {
    fileDialogs.append(setup);
    closing(parent);
    return take(m_files, QStringLiteral("save dialog ") + setup.title);
  }
  FontChoice font(QWidget* parent, const QFont& initial) override {
    fontDialogs.append(initial);
    closing(parent);
    return take(m_fonts, QStringLiteral("font dialog"));
  }

  NoteChoice note(QWidget* parent, const QString& initial) override {
    noteDialogs.append(initial);
    closing(parent);
    return take(m_notes, QStringLiteral("note dialog"));
  }

  int question(QWidget* parent, const QString& text, const QStringList& buttons) override {
    questions.append({text, buttons});
    closing(parent);
    // Unanswered, the box is closed with Escape: its last button.
    if (m_questions.empty()) {
      unexpected.append(QStringLiteral("question ") + text);
      return int(buttons.size()) - 1;
    }
    const int answer = m_questions.front();
    m_questions.pop_front();
    return answer;
  }

  PrintChoice print(QWidget* parent, QPrinter& printer, bool selectionAvailable) override {
    printDialogs.append(selectionAvailable);
    closing(parent);
    const ScriptedPrint answer = take(m_prints, QStringLiteral("print dialog"));
    if (answer.choice.accepted) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(answer.pdfFile);
    }
    return answer.choice;
  }

 private:
  void closing(QWidget* parent) const {
    if (!ownerTakesKeyboard || !parent) return;
    QWidget* owner = parent->window();
    owner->activateWindow();
    (void)QTest::qWaitFor([owner] { return QApplication::activeWindow() == owner; });
  }

  struct ScriptedPrint {
    PrintChoice choice;
    QString pdfFile;
  };

  template <typename T>
  T take(std::deque<T>& queue, const QString& what) {
    if (queue.empty()) {
      unexpected.append(what);
      return T{};
    }
    T answer = queue.front();
    queue.pop_front();
    return answer;
  }

  std::deque<FileChoice> m_files;
  std::deque<FontChoice> m_fonts;
  std::deque<ScriptedPrint> m_prints;
  std::deque<NoteChoice> m_notes;
  std::deque<int> m_questions;
};

// Closes any modal window that appears outside the dialog layer (a dialog the
// program opened directly) and remembers its title, so a test fails at once
// instead of hanging in a nested event loop.
class ModalWatchdog : public QObject {
 public:
  ModalWatchdog() {
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        seen.append(modal->windowTitle().isEmpty()
                        ? QString::fromLatin1(modal->metaObject()->className())
                        : modal->windowTitle());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
          dialog->reject();
        else
          modal->close();
      }
    });
    m_timer.start();
  }
  QStringList seen;

 private:
  QTimer m_timer;
};
