// The calendar in the user's time zone. One implementation per system:
// platform/posix/calendar.cpp.
#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

// The local date and time of `seconds` since the epoch.
std::tm localCalendarTime(std::int64_t seconds);

}  // namespace platform
