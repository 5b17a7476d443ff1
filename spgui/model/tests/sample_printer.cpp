/*
 * Appends a backslash to the spooler's driver folder, so file names can follow directly.
 */
#include "sample_printer.h"

#include "plat/spooler_admin.h"

namespace spguitest {

std::u16string SamplePrinterTest::DriverFolder() const { return plat::spooler::DriverFolder() + u"\\"; }

}  // namespace spguitest
