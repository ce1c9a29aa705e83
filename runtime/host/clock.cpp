/*
 * Formats a std::tm as zero-padded text; time and date each read the clock separately, so a pair
 * of calls around midnight can belong to different days.
 */
#include "host/clock.h"

#include <cstdio>

#include "host/input_source.h"

namespace vexo::host {

std::string formatTime(const std::tm& moment) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", moment.tm_hour, moment.tm_min, moment.tm_sec);
    return text;
}

std::string formatDate(const std::tm& moment) {
    char text[48];
    // tm_year counts from 1900 and tm_mon from 0, so 99 and 0 print as 1999 and 01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", moment.tm_year + 1900, moment.tm_mon + 1, moment.tm_mday);
    return text;
}

std::string time() { return formatTime(source::localTime()); }
std::string date() { return formatDate(source::localTime()); }

}  // namespace vexo::host
