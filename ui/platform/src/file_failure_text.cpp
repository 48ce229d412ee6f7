#include "platform/file_failure_text.h"

#include <cstring>

namespace velunor::ui {

QString FileFailureText(const output::OutputFailure& failure) {
  using Kind = output::OutputFailure::Kind;
  const auto withReason = [&](const QString& step) {
    // The C library's own translation, in the locale's encoding; no table of our own.
    return step + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(failure.error));
  };
  switch (failure.kind) {
    case Kind::kCannotOpen:
      return withReason(QStringLiteral("soubor nelze otevřít"));
    case Kind::kCannotReplace:
      return withReason(QStringLiteral("soubor nelze přepsat"));
    case Kind::kCannotCreate:
      return withReason(QStringLiteral("ve složce nelze vytvořit soubor"));
    case Kind::kCannotSetPermissions:
      return withReason(QStringLiteral("novému souboru nelze nastavit oprávnění"));
    case Kind::kCannotWrite:
      return withReason(QStringLiteral("soubor nelze zapsat"));
    case Kind::kCannotPutInPlace:
      return withReason(QStringLiteral("nový soubor nelze uložit pod tímto jménem"));
    case Kind::kFolder:
      return QStringLiteral("je to složka, ne soubor; nic nebylo zapsáno");
    case Kind::kLinkToNothing:
      return QStringLiteral("symbolický odkaz, který nikam nevede; nic nebylo zapsáno");
    case Kind::kFifoOrDeviceRefused:
      return QStringLiteral("roura (FIFO) nebo zařízení, ne obyčejný soubor; nic nebylo zapsáno");
    case Kind::kOtherKindOfFile:
      return QStringLiteral("blokové zařízení nebo soket, ne obyčejný soubor; nic nebylo zapsáno");
    case Kind::kChangedWhileOpened:
      break;
  }
  // The last kind; every kind has its text above or here.
  return QStringLiteral("při otevření se změnil v jiný druh souboru; nic nebylo zapsáno");
}

}  // namespace velunor::ui
