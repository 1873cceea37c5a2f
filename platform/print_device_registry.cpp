/*
 * Keeps factories by exact, case-sensitive printer name, and beside them a default name that is
 * not checked against the map, so it may name an unregistered printer.
 */
#include "platform/print_device_registry.h"

#include <map>
#include <utility>

namespace {

struct Registry {
  std::map<std::string, PrintDeviceFactory> factories;
  std::string strDefault;
};

Registry& TheRegistry() {
  // Built on first use, so even static initialisers elsewhere can register printers.
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterPrintDevice(const std::string& strPrinterName, PrintDeviceFactory factory) {
  auto& factories = TheRegistry().factories;
  if (factory)
    factories[strPrinterName] = std::move(factory);
  else
    factories.erase(strPrinterName);
}

void SetDefaultPrinterName(const std::string& strPrinterName) {
  TheRegistry().strDefault = strPrinterName;
}

const std::string& GetDefaultPrinterName() { return TheRegistry().strDefault; }

std::unique_ptr<PrintDevice> CreatePrintDevice(const std::string& strPrinterName) {
  const auto& factories = TheRegistry().factories;
  const auto found = factories.find(strPrinterName);
  return found == factories.end() ? nullptr : found->second();
}

// References from GetDefaultPrinterName stay valid and then read empty.
void ClearPrintDevices() { TheRegistry() = Registry(); }
