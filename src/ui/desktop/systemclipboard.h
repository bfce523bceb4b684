#pragma once

#include <QObject>
#include <QString>

#include "tape/clipboardport.h"

// The system clipboard for the controller. A copy puts the plain text and the
// program's private block of event bytes on the clipboard together in one
// QMimeData, the block under its own MIME type, so that another running
// Numarill pastes it as keys while any other program takes the text.
class SystemClipboard : public QObject, public ClipboardPort {
  Q_OBJECT

 public:
  // The MIME type of the private block.
  static const QString& privateMimeType();

  explicit SystemClipboard(QObject* parent = nullptr);

  bool hasText() const override;
  bool hasPrivate() const override;
  std::string text() const override;
  std::size_t textLength() const override;
  std::vector<std::uint8_t> privateBlock() const override;
  void setContents(const std::string& text, const std::vector<std::uint8_t>* block) override;

 signals:
  // The clipboard's contents changed (here or in another program).
  void changed();
};
