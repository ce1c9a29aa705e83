// The wall clock in local time.
#pragma once

#include <ctime>
#include <string>

namespace vexo::host {

// hh:mm:ss, 24-hour.
std::string formatTime(const std::tm& moment);
// yyyy-mm-dd.
std::string formatDate(const std::tm& moment);

std::string time();
std::string date();

}  // namespace vexo::host
