#include "ui/desktop/systemclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const QString& SystemClipboard::privateMimeType() {
  static const QString type = QStringLiteral("application/x-numarill-clipboard");
  return type;
}

SystemClipboard::SystemClipboard(QObject* parent) : QObject(parent) {
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &SystemClipboard::changed);
}

bool SystemClipboard::hasText() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

bool SystemClipboard::hasPrivate() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasFormat(privateMimeType());
}

std::string SystemClipboard::text() const {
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
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(text));
  if (block)
    data->setData(privateMimeType(), QByteArray(reinterpret_cast<const char*>(block->data()),
                                                qsizetype(block->size())));
  QGuiApplication::clipboard()->setMimeData(data);
}
