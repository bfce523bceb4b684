// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/aboutdialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// The title the texts are built on: the application's title.
constexpr std::string_view kTitle = "Numarill";
// The fallback icon is drawn at this size, matching the 48 x 48 picture.
constexpr int kPictureSize = 48;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Plain text, so characters such as & or < in the version texts show as written; each label is one
// line, 16 pixels high, at the given place and width.
QLabel* label(const char* name, const QString& text, QPoint place, int width, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  // A null name leaves the label without an object name, as for the first-appeared line.
  if (name) l->setObjectName(QLatin1String(name));
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(place.x(), place.y(), width, 16);
  return l;
}

// The picture, or the application's icon at the same size when it is missing.
QPixmap picture(const QString& resource) {
  QPixmap pixmap(resource);
  // isNull means the resource could not be loaded.
  if (pixmap.isNull()) pixmap = QApplication::windowIcon().pixmap(kPictureSize, kPictureSize);
  return pixmap;
}

}  // namespace

// CustomizeWindowHint with only the title and close hints leaves the box without minimise or
// maximise buttons.
TAboutForm::TAboutForm(const std::filesystem::path& programFile, QWidget* parent,
                       const QString& pictureResource)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_texts(aboutTextsForFile(programFile, kTitle)) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(qs(m_texts.caption));
  QFont font;
  // The first installed family in the list is used.
  font.setFamilies(
      {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(13);
  setFont(font);
  // The box has a fixed size, and every child below is placed at absolute coordinates inside it.
  setFixedSize(390, 144);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(4, 4, 52, 52);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* image = new QLabel(panel);
  image->setObjectName(QStringLiteral("Image1"));
  // The image fills the panel's contents rectangle, inside its raised frame.
  image->setGeometry(panel->contentsRect());
  image->setAlignment(Qt::AlignCenter);
  image->setPixmap(picture(pictureResource));

  QLabel* version = label("lblVersion", qs(m_texts.versionLine), {64, 8}, 268, this);
  if (m_texts.beta) {
    QPalette palette = version->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    version->setPalette(palette);
  }
  label("lblCopyright", qs(m_texts.copyright), {64, 32}, 268, this);
  label("lblLicense",
        QString::fromUtf8(AboutTexts::kLicenseLine.data(),
                          qsizetype(AboutTexts::kLicenseLine.size())),
        {64, 48}, 318, this);
  label(nullptr,
        QString::fromUtf8(AboutTexts::kFirstAppeared.data(),
                          qsizetype(AboutTexts::kFirstAppeared.size())),
        {64, 64}, 318, this);
  label("lblPubdate", qs(m_texts.pubDate), {64, 80}, 318, this);
  label("lblAuthor", qs(m_texts.author), {64, 96}, 318, this);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btnAboutOK"));
  ok->setGeometry(336, 8, 49, 25);
  // As the default button, OK is clicked by Enter.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Centred on the screen rather than on the window that opened it.
  if (const QScreen* shown = screen()) {
    const QRect available = shown->availableGeometry();
    // Example: an available area at 0,0 of 1920 x 1080 puts the 390 x 144 box at (765, 468).
    move(available.left() + (available.width() - width()) / 2,
         available.top() + (available.height() - height()) / 2);
  }
}

// Esc calls reject, which here accepts, so exec() returns Accepted however the box is closed.
void TAboutForm::reject() { accept(); }
