// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The clipboard as the controller sees it: plain text and, beside it, the
// program's private block of event bytes. The desktop program puts both on the
// system clipboard; the terminal front end and the tests keep them in memory.
class ClipboardPort {
 public:
  virtual ~ClipboardPort() = default;
  virtual bool hasText() const = 0;
  virtual bool hasPrivate() const = 0;
  virtual std::string text() const = 0;
  // The text's length in characters (bytes or UTF-16 units), known without
  // converting it: a paste refuses a text too long to fit before reading it.
  virtual std::size_t textLength() const = 0;
  virtual std::vector<std::uint8_t> privateBlock() const = 0;
  // Replaces everything on the clipboard: the text, and the private block when
  // one is given (otherwise the clipboard holds no private block afterwards).
  virtual void setContents(const std::string& text, const std::vector<std::uint8_t>* block) = 0;
};

// A clipboard held in memory.
class MemoryClipboard : public ClipboardPort {
 public:
  bool hasText() const override { return m_hasText; }
  bool hasPrivate() const override { return m_hasBlock; }
  std::string text() const override { return m_text; }
  std::size_t textLength() const override { return m_text.size(); }
  std::vector<std::uint8_t> privateBlock() const override { return m_block; }
  void setContents(const std::string& text, const std::vector<std::uint8_t>* block) override {
    m_text = text;
    m_hasText = true;
    m_hasBlock = block != nullptr;
    m_block = block ? *block : std::vector<std::uint8_t>{};
  }

 private:
  std::string m_text;
  std::vector<std::uint8_t> m_block;
  bool m_hasText = false;
  bool m_hasBlock = false;
};
