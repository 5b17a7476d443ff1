// The fixed place numbers that a failure message names, so that a report
// from the field says which step failed.
#pragma once

namespace vup {

enum Place : int {
  kPlaceOsVersion = 153,          // reading the operating-system version
  kPlaceOsUnsupported = 158,      // not an NT-family system of version 5 or later
  kPlaceDriverDirectory = 245,    // asking for the printer-driver directory
  kPlaceStartProgram = 271,       // starting the update program
  kPlaceWaitProgram = 277,        // waiting for the update program
  kPlaceExitCode = 284,           // reading the update program's exit code
  kPlaceOpenPrinter = 334,        // opening the printer (printer data)
  kPlacePrinterInfo = 344,        // the printer's level-2 information (printer data)
  kPlacePrinterDriver = 362,      // the driver's level-3 information (printer data)
  kPlaceRecordOpen = 390,         // opening the printer (driver record)
  kPlaceRecordPrinter = 407,      // the printer's level-2 information (driver record)
  kPlaceRecordDriver = 425,       // the driver's level-3 information (driver record)
  kPlaceNoModelTable = 461,       // no dependent file with the extension ".tbl"
  kPlaceOpenModelTable = 477,     // opening the model table
  kPlaceTableSections = 492,      // the model table's section names
  kPlaceTableFirstSection = 501,  // the model table's first section
  kPlaceEnumDrivers = 567,        // enumerating the installed drivers
  kPlaceEnumOtherDrivers = 627,   // enumerating the drivers of the other architecture
  kPlacePrinterVersion = 678,     // version text of the printer's driver file
  kPlaceOtherVersion = 685,       // version text of the other driver's file
  kPlaceVersionSize = 712,        // size of a file's version resource
  kPlaceVersionRead = 720,        // reading a file's version resource
  kPlaceTranslation = 728,        // the version resource's translation entry
  kPlaceFileVersion = 740,        // the version resource's file version value
  kPlaceEnumLevel6 = 884,         // enumerating the drivers at level 6
  kPlaceNotInLevel6 = 899,        // the driver is missing from the level-6 enumeration
};

}  // namespace vup
