// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/systemclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// Built once on first use and returned by reference, so every caller compares against the same
// QString.
const QString& SystemClipboard::privateMimeType() {
  static const QString type = QStringLiteral("application/x-numarill-clipboard");
  return type;
}

SystemClipboard::SystemClipboard(QObject* parent) : QObject(parent) {
  // Qt emits dataChanged for this program's own setMimeData as well as for other programs'
  // changes, so clearing the cached offer here keeps hasText and hasPrivate current after every
  // change; the next offer() call asks the clipboard again.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    m_offer.reset();
    emit changed();
  });
}

const SystemClipboard::Offer& SystemClipboard::offer() const {
  if (!m_offer) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A null mimeData counts as offering neither the text nor the private block.
    m_offer = Offer{data && data->hasText(), data && data->hasFormat(privateMimeType())};
  }
  return *m_offer;
}

bool SystemClipboard::hasText() const { return offer().text; }

bool SystemClipboard::hasPrivate() const { return offer().block; }

std::string SystemClipboard::text() const {
  // text, textLength and privateBlock read the clipboard on each call; only the two yes/no
  // questions use the cached offer.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data ? data->text().toStdString() : std::string();
}

std::size_t SystemClipboard::textLength() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data ? std::size_t(data->text().size()) : 0;
}

std::vector<std::uint8_t> SystemClipboard::privateBlock() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return {};
  const QByteArray bytes = data->data(privateMimeType());
  return {bytes.begin(), bytes.end()};
}

void SystemClipboard::setContents(const std::string& text, const std::vector<std::uint8_t>* block) {
  // QClipboard takes ownership of the QMimeData passed to setMimeData, so it is allocated here and
  // never deleted by this class.
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(text));
  // Without a block only the text is set, so after the change hasPrivate answers false.
  if (block)
    data->setData(privateMimeType(), QByteArray(reinterpret_cast<const char*>(block->data()),
                                                qsizetype(block->size())));
  QGuiApplication::clipboard()->setMimeData(data);
}
