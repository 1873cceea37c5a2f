/*
 * Remembers the last font so that SelectFont can return its predecessor.
 */
#include "platform/null_print_device.h"

#include <utility>

PrintFont NullPrintDevice::SelectFont(const PrintFont& font) { return std::exchange(m_font, font); }
