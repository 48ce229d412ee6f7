#include "platform/mask_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <vector>

namespace velunor::ui {
namespace {

// One character position of a Qt input mask.
struct MaskPosition {
  bool editable = false;
  QChar character;  // the mask letter of an editable position, else the fixed character
};

struct ParsedMask {
  std::vector<MaskPosition> positions;
  QChar blank = u' ';
};

bool IsMaskLetter(QChar c) {
  static const QString kLetters = QStringLiteral("AaNnXx90Dd#HhBb");
  return kLetters.contains(c);
}

// Follows QLineEdit's reading of a mask: the part before the first ';' describes the positions,
// the character after it shows an empty one; '<', '>' and '!' switch case and take no position,
// '\' makes the next character a fixed one.
ParsedMask ParseMask(const QString& mask) {
  ParsedMask parsed;
  QString body = mask;
  if (const qsizetype semicolon = mask.indexOf(u';'); semicolon >= 0) {
    body = mask.left(semicolon);
    if (semicolon + 1 < mask.size()) parsed.blank = mask.at(semicolon + 1);
  }
  bool escaped = false;
  for (const QChar c : body) {
    if (escaped) {
      parsed.positions.push_back({false, c});
      escaped = false;
    } else if (c == u'\\') {
      escaped = true;
    } else if (c == u'<' || c == u'>' || c == u'!') {
      continue;
    } else {
      parsed.positions.push_back({IsMaskLetter(c), c});
    }
  }
  return parsed;
}

bool IsHexDigit(QChar c) {
  return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether the field can hold `c` at a position with mask letter `letter`.
bool Fits(QChar c, QChar letter) {
  switch (letter.unicode()) {
    case u'A':
    case u'a':
      return c.isLetter();
    case u'N':
    case u'n':
      return c.isLetterOrNumber();
    case u'X':
    case u'x':
      return c.isPrint() && c != u' ';
    case u'9':
    case u'0':
      return c.isDigit();
    case u'D':
    case u'd':
      return c.isDigit() && c != u'0';
    case u'#':
      return c.isDigit() || c == u'+' || c == u'-';
    case u'H':
    case u'h':
      return IsHexDigit(c);
    case u'B':
    case u'b':
      return c == u'0' || c == u'1';
    default:
      return false;
  }
}

}  // namespace

QString FitTextToMask(const QString& text, const QString& mask) {
  const ParsedMask parsed = ParseMask(mask);
  QString fitted;
  fitted.reserve(static_cast<qsizetype>(parsed.positions.size()));
  qsizetype from = 0;       // where the search for the next fixed character starts
  qsizetype groupSize = 0;  // editable positions since the previous fixed character

  const auto putGroup = [&](qsizetype end) {
    const QString group = text.mid(from, end - from).left(groupSize);
    fitted += group;
    fitted += QString(groupSize - group.size(), u' ');
    groupSize = 0;
  };

  for (const MaskPosition& position : parsed.positions) {
    if (position.editable) {
      ++groupSize;
      continue;
    }
    const qsizetype found = text.indexOf(position.character, from);
    const qsizetype end = found < 0 ? text.size() : found;
    putGroup(end);
    fitted += position.character;
    from = found < 0 ? text.size() : found + 1;
  }
  putGroup(text.size());
  return fitted;
}

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

QString MaskEdit::editMask() const { return inputMask(); }

void MaskEdit::setEditMask(const QString& mask) {
  const QString current = maskedText();
  setInputMask(mask);
  setMaskedText(current);
}

QString MaskEdit::maskedText() const {
  if (inputMask().isEmpty()) return QLineEdit::text();
  const ParsedMask parsed = ParseMask(inputMask());
  QString shown = displayText();
  const qsizetype count = qMin(shown.size(), static_cast<qsizetype>(parsed.positions.size()));
  for (qsizetype i = 0; i < count; ++i) {
    if (parsed.positions[static_cast<std::size_t>(i)].editable && shown[i] == parsed.blank) {
      shown[i] = u' ';
    }
  }
  return shown;
}

void MaskEdit::setMaskedText(const QString& text) {
  if (inputMask().isEmpty()) {
    QLineEdit::setText(text);
    return;
  }
  // QLineEdit skips a blank inside a group of digits instead of leaving that position empty,
  // and searches ahead for a place for any character that does not fit, shifting the rest. Only
  // the blank character reliably means "empty here", so every position is spelt out.
  const ParsedMask parsed = ParseMask(inputMask());
  QString spelt = FitTextToMask(text, inputMask());
  for (qsizetype i = 0; i < spelt.size(); ++i) {
    const MaskPosition& position = parsed.positions[static_cast<std::size_t>(i)];
    if (position.editable && !Fits(spelt[i], position.character)) spelt[i] = parsed.blank;
  }
  QLineEdit::setText(spelt);
}

void MaskEdit::focusInEvent(QFocusEvent* event) {
  focusText_ = displayText();
  QLineEdit::focusInEvent(event);
}

void MaskEdit::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && event->key() == Qt::Key_Escape) {
    if (displayText() != focusText_) {
      setText(focusText_);
      event->accept();
    } else {
      event->ignore();  // unchanged: the Escape belongs to the window
    }
    return;
  }
  if (plain && event->key() == Qt::Key_Space && !inputMask().isEmpty() && !isReadOnly()) {
    // QLineEdit's Space jumps to the next fixed blank; here a blank is an entry that leaves its
    // position empty, which typing the blank character does.
    const QChar blank = ParseMask(inputMask()).blank;
    QKeyEvent asBlank(QEvent::KeyPress, 0, event->modifiers(), QString(blank));
    QLineEdit::keyPressEvent(&asBlank);
    event->setAccepted(asBlank.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace velunor::ui
