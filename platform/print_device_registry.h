// The printers this process knows: a factory per printer name, and the name of
// the default printer. The library registers none; a program that can print
// (the editor, with its printer devices) fills the registry at start-up, and
// tests fill it with their own devices.
#pragma once

#include "platform/print_device.h"

#include <functional>
#include <memory>
#include <string>

// Makes a new device on its printer; null when the printer cannot be used now.
using PrintDeviceFactory = std::function<std::unique_ptr<PrintDevice>()>;

// Registers (or, with an empty factory, removes) the printer of that name.
void RegisterPrintDevice(const std::string& strPrinterName, PrintDeviceFactory factory);

// Names the default printer; empty means there is none.
void SetDefaultPrinterName(const std::string& strPrinterName);
const std::string& GetDefaultPrinterName();

// A new device on the named printer; null when no such printer is registered
// or its factory fails.
std::unique_ptr<PrintDevice> CreatePrintDevice(const std::string& strPrinterName);

// Forgets every printer and the default.
void ClearPrintDevices();
