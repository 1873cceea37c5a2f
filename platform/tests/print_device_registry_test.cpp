/*
 * Exercises the process-wide table that maps printer names to factories, where each successful
 * create call runs the factory again. The table and the default printer name outlive a test, so
 * the fixture empties both before and after each one.
 */
#include "platform/print_device_registry.h"

#include "platform/null_print_device.h"

#include <gtest/gtest.h>

namespace {

class PrintDeviceRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearPrintDevices(); }
  void TearDown() override { ClearPrintDevices(); }
};

}  // namespace

TEST_F(PrintDeviceRegistryTest, CreatesOnlyRegisteredPrinters) {
  int nMade = 0;
  RegisterPrintDevice("Office", [&nMade] {
    ++nMade;
    return std::make_unique<NullPrintDevice>();
  });
  EXPECT_NE(CreatePrintDevice("Office"), nullptr);
  EXPECT_NE(CreatePrintDevice("Office"), nullptr);
  EXPECT_EQ(nMade, 2);
  // Names match by exact case, so "office" misses the "Office" entry and its factory does not run.
  EXPECT_EQ(CreatePrintDevice("office"), nullptr);
  EXPECT_EQ(CreatePrintDevice(""), nullptr);

  // Registering an empty factory takes the printer away, which is why the count stays at 2.
  RegisterPrintDevice("Office", {});
  EXPECT_EQ(CreatePrintDevice("Office"), nullptr);
  EXPECT_EQ(nMade, 2);
}

TEST_F(PrintDeviceRegistryTest, FailingFactoryGivesNoDevice) {
  RegisterPrintDevice("Offline", [] { return std::unique_ptr<PrintDevice>(); });
  EXPECT_EQ(CreatePrintDevice("Offline"), nullptr);
}

TEST_F(PrintDeviceRegistryTest, DefaultPrinterNameIsKeptUntilCleared) {
  EXPECT_EQ(GetDefaultPrinterName(), "");
  RegisterPrintDevice("Office", [] { return std::make_unique<NullPrintDevice>(); });
  SetDefaultPrinterName("Office");
  EXPECT_EQ(GetDefaultPrinterName(), "Office");
  ClearPrintDevices();
  EXPECT_EQ(GetDefaultPrinterName(), "");
  EXPECT_EQ(CreatePrintDevice("Office"), nullptr);
}
