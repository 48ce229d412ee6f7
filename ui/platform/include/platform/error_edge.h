// Where an exception thrown by one of the program's handlers ends.
#pragma once

#include <utility>

namespace velunor::ui {

// Qt lets no exception pass through its event loop (and Qt itself is built without them), so
// every handler the program's code runs from Qt is run through RunCatching, and whatever it
// throws ends in one of these two boxes.
enum class ErrorEnd {
  kDefaultHandler,  // the application's default error handler: an error box with the message
  kWarningBox,      // the warning box "An <type of the error> occurred"
};

// Shows the exception being handled in `end`; call it only inside a catch block. An exception
// that is no std::exception shows as a std::runtime_error "Unknown error". Whatever showing the
// box throws (std::bad_alloc) propagates.
void ShowCaughtError(ErrorEnd end);

// Runs `body`; an exception it throws ends in `end`. Returns whether `body` ran to its end.
template <typename Body>
bool RunCatching(ErrorEnd end, Body&& body) {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (...) {
    ShowCaughtError(end);
    return false;
  }
}

// A slot that runs `handler` and sends an exception it throws to the default error handler.
template <typename Handler>
auto Guarded(Handler handler) {
  return [handler = std::move(handler)] { RunCatching(ErrorEnd::kDefaultHandler, handler); };
}

}  // namespace velunor::ui
