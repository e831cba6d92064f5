#pragma once

#include <functional>

/// Runs a window's event handler from a control's event: an error it raises is shown in an error
/// box (its French message) and goes no further, so that no exception crosses the event loop.
void ExecuterProtege(const std::function<void()>& gestionnaire);
