// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <filesystem>

#include "about/abouttexts.h"

class QLabel;

// The About box: the program's name and version, the copyright line, where it
// first appeared, the publication date and the author line, all taken from the
// version information in a program file (with built-in fallbacks), and a
// 48 x 48 picture. The version line is red for a prerelease. Enter and Esc close
// it.
class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  // The picture the box shows; the application's icon stands in when it is
  // missing.
  static inline const QString kPicture = QStringLiteral(":/images/aboutme.png");

  // Reads the version information of `programFile`, normally the running
  // program's own file.
  explicit TAboutForm(const std::filesystem::path& programFile, QWidget* parent = nullptr,
                      const QString& picture = kPicture);

  const AboutTexts& texts() const { return m_texts; }

  // Both keys close the box as its OK button does.
  void reject() override;

 private:
  AboutTexts m_texts;
};
