#include "picturewindow/png_size_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace velunor::ui {
namespace {

constexpr int kFactors[] = {1, 2, 4};

QSize Scaled(QSize shown, double factor) {
  return QSize(std::max(1, static_cast<int>(std::lround(shown.width() * factor))),
               std::max(1, static_cast<int>(std::lround(shown.height() * factor))));
}

QString SizeText(QSize size) {
  return QStringLiteral("%1 × %2 px").arg(size.width()).arg(size.height());
}

}  // namespace

PngSizeDialog::PngSizeDialog(QSize shown, QWidget* parent)
    : QDialog(parent), shown_(shown.expandedTo(QSize(1, 1))) {
  setObjectName(QStringLiteral("PngSizeDialog"));
  setWindowTitle(QStringLiteral("Velikost obrázku PNG"));
  auto* intro = new QLabel(QStringLiteral("Uložit obrázek PNG ve velikosti:"), this);

  const QString names[] = {QStringLiteral("jako okno"), QStringLiteral("dvojnásobná"),
                           QStringLiteral("čtyřnásobná")};
  auto* group = new QButtonGroup(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    const QString text = names[i] + QStringLiteral(", ") + SizeText(Scaled(shown_, kFactors[i]));
    times_[i] = new QRadioButton(text, this);
    times_[i]->setObjectName(QStringLiteral("SizeTimes%1").arg(kFactors[i]));
    times_[i]->setAccessibleName(QStringLiteral("Velikost ") + text);
    group->addButton(times_[i]);
    grid->addWidget(times_[i], i, 0, 1, 3);
  }
  typed_ = new QRadioButton(QStringLiteral("šířka v pixelech:"), this);
  typed_->setObjectName(QStringLiteral("SizeTyped"));
  typed_->setAccessibleName(QStringLiteral("Velikost podle zadané šířky"));
  group->addButton(typed_);
  width_ = new QSpinBox(this);
  width_->setObjectName(QStringLiteral("TypedWidth"));
  width_->setAccessibleName(QStringLiteral("Šířka obrázku v pixelech"));
  width_->setRange(kLeastWidth, kMostWidth);
  width_->setValue(std::clamp(shown_.width() * 2, kLeastWidth, kMostWidth));
  width_->setSuffix(QStringLiteral(" px"));
  height_ = new QLabel(this);
  height_->setObjectName(QStringLiteral("TypedHeight"));
  height_->setAccessibleName(QStringLiteral("Výška obrázku"));
  grid->addWidget(typed_, 3, 0);
  grid->addWidget(width_, 3, 1);
  grid->addWidget(height_, 3, 2);
  times_[0]->setChecked(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* save = buttons->button(QDialogButtonBox::Ok);
  save->setText(QStringLiteral("Uložit"));
  save->setObjectName(QStringLiteral("SaveButton"));
  save->setAccessibleName(QStringLiteral("Uložit"));
  QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
  cancel->setText(QStringLiteral("Zrušit"));
  cancel->setObjectName(QStringLiteral("CancelButton"));
  cancel->setAccessibleName(QStringLiteral("Zrušit"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(grid);
  layout->addWidget(buttons);

  // Typing a width chooses it.
  connect(width_, &QSpinBox::valueChanged, this, [this] {
    typed_->setChecked(true);
    updateTypedHeight();
  });
  updateTypedHeight();
}

QSize PngSizeDialog::chosenSize() const {
  QSize size;
  if (typed_->isChecked()) {
    size = Scaled(shown_, static_cast<double>(width_->value()) / shown_.width());
  } else {
    for (int i = 0; i < 3; ++i) {
      if (times_[i]->isChecked()) size = Scaled(shown_, kFactors[i]);
    }
  }
  // A tall picture's height is bounded as its width is.
  if (size.height() > kMostWidth)
    size = Scaled(size, static_cast<double>(kMostWidth) / size.height());
  return size.boundedTo(QSize(kMostWidth, kMostWidth));
}

void PngSizeDialog::updateTypedHeight() {
  const QSize size = Scaled(shown_, static_cast<double>(width_->value()) / shown_.width());
  height_->setText(QStringLiteral("výška %1 px").arg(size.height()));
}

}  // namespace velunor::ui
