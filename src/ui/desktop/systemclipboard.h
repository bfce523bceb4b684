// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <optional>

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

 private:
  // What the clipboard offers, asked once after each change: on X11 every
  // question is a round trip to the X server (who owns the clipboard), and the
  // action states ask after every key. Qt reports every change, its own and
  // other programs', as dataChanged, which forgets the answer.
  struct Offer {
    bool text = false;
    bool block = false;
  };
  const Offer& offer() const;
  mutable std::optional<Offer> m_offer;
};
