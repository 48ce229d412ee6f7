/*
 * Turns the exception being handled into the kind of box the caller chose.
 */
#include "platform/error_edge.h"

#include <exception>
#include <stdexcept>

#include "platform/application.h"
#include "platform/message_boxes.h"

namespace velunor::ui {
namespace {

void Show(ErrorEnd end, const std::exception& error) {
  switch (end) {
    case ErrorEnd::kDefaultHandler:
      ShowDefaultError(error);
      return;
    case ErrorEnd::kWarningBox:
      ShowWarningBox(error);
      return;
  }
}

}  // namespace

// Call only while an exception is being handled: the bare `throw` rethrows it to recover its type,
// and with none calls std::terminate.
void ShowCaughtError(ErrorEnd end) {
  try {
    throw;
  } catch (const std::exception& error) {
    Show(end, error);
  } catch (...) {
    Show(end, std::runtime_error("Unknown error"));
  }
}

}  // namespace velunor::ui
