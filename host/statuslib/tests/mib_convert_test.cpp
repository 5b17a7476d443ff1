// The MIBs' values and units as the status library's records hold them.
#include <gtest/gtest.h>

#include "mib_convert.h"
#include "snmp_client.h"

namespace zrt {
namespace {

MibValue Int(int64_t v) {
  MibValue m;
  m.kind = MibValue::kInteger;
  m.integer = v;
  return m;
}
MibValue Str(const std::string& s) {
  MibValue m;
  m.kind = MibValue::kOctets;
  m.octets = s;
  return m;
}

TEST(StatusLibConvert, TrayUnitsAndSizes) {
  struct Case {
    int32_t mibUnit, mibValue, unitCode, value;
  };
  // Ten-thousandths of an inch become hundredths; micrometres stay;
  // "other" and "unknown" stay negative; unknown units give code 0.
  const Case cases[] = {{3, 85000, 3, 850}, {3, 110000, 3, 1100}, {3, 116999, 3, 1169}, {4, 297000, 4, 297000},
                        {3, -1, 3, -1},     {4, -2, 4, -2},       {2, 500, 0, 500}};
  for (const Case& c : cases) {
    EXPECT_EQ(TrayUnitCode(c.mibUnit), c.unitCode) << c.mibUnit;
    EXPECT_EQ(TraySize(c.mibUnit, c.mibValue), c.value) << c.mibValue;
  }
  InputRow row;
  row.type = Int(5);
  row.dimUnit = Int(3);
  row.feedDeclared = Int(110000);
  row.xFeedDeclared = Int(85000);
  row.feedChosen = Int(-1);
  row.maxCapacity = Int(500);
  row.currentLevel = Int(4294967295LL);  // a Gauge beyond 32 signed bits
  row.name = Int(7);                     // a number where a name belongs
  row.description = Str("Manual feed");
  row.mediaName = Str("plain");
  row.mediaColor = Str(std::string(200, 'w'));
  const STAT_TRAY_RECORD t = MakeTrayRecord(row);
  EXPECT_EQ(t.kind, 5);
  EXPECT_EQ(t.dimUnit, 3);
  EXPECT_EQ(t.feedDeclared, 1100);
  EXPECT_EQ(t.crossFeedDeclared, 850);
  EXPECT_EQ(t.feedChosen, -1);
  EXPECT_EQ(t.crossFeedChosen, -2);  // missing: unknown
  EXPECT_EQ(t.currentLevel, -2);  // no level the MIB allows: unknown
  EXPECT_EQ(t.maxCapacity, 500);
  EXPECT_STREQ(t.name, "Manual feed");
  EXPECT_STREQ(t.paperType, "plain");
  EXPECT_EQ(std::string(t.paperColor), std::string(71, 'w'));

  // Levels and capacities of trays and supplies alike: the MIB's words
  // (-1 other, -2 unknown, -3 some remaining) pass as they are, anything
  // else that is no amount becomes unknown.
  struct Amount {
    MibValue mib;
    int32_t value;
  };
  const Amount amounts[] = {{Int(350), 350},          {Int(0), 0},   {Int(-1), -1},    {Int(-2), -2},
                            {Int(-3), -3},            {Int(-4), -2}, {Int(4294967295LL), -2},
                            {Int(2147483647), 2147483647}, {Str("lots"), -2}, {MibValue(), -2}};
  for (const Amount& a : amounts) {
    SCOPED_TRACE(a.mib.integer);
    InputRow r;
    r.currentLevel = a.mib;
    r.maxCapacity = a.mib;
    EXPECT_EQ(MakeTrayRecord(r).currentLevel, a.value);
    EXPECT_EQ(MakeTrayRecord(r).maxCapacity, a.value);
    const STAT_TONER_RECORD toner = MakeTonerRecord(1, a.mib, a.mib, "black");
    EXPECT_EQ(toner.currentLevel, a.value);
    EXPECT_EQ(toner.maxCapacity, a.value);
  }
}

TEST(StatusLibConvert, PrinterStateAndAlerts) {
  // noPaper, lowToner (first octet) and inputTrayEmpty (second octet).
  STAT_PRINTER_RECORD p = MakePrinterRecord(Int(4), Str(std::string("\x60\x04", 2)));
  EXPECT_EQ(p.state, 4);
  EXPECT_EQ(p.conditions, (1u << 1) | (1u << 2) | (1u << 13));
  p = MakePrinterRecord(Str("idle"), Int(3));
  EXPECT_EQ(p.state, 2);
  EXPECT_EQ(p.conditions, 0u);
  const STAT_ALERT_RECORD a = MakeAlertRecord(Int(3), Int(8), Int(1), Int(0), Int(808), Str("Tray 1 empty"));
  EXPECT_EQ(a.code, (8u << 16) | 808u);
  EXPECT_STREQ(a.description, "Tray 1 empty");
  EXPECT_EQ(MakeAlertRecord(Int(3), Int(0x12345), Int(1), Int(0), Str("x"), Str("")).code, 0x23450000u);
}

TEST(StatusLibConvert, JobsAndDates) {
  struct Case {
    int32_t mib, state, reason;
    bool active, completed;
  };
  const Case cases[] = {{3, 6, 0, true, false},    {4, 12, 0, true, false},   {5, 7, 0, true, false},
                        {6, 8, 0, true, false},    {7, 17, 128, false, true}, {8, 17, 512, false, true},
                        {9, 17, 16, false, true},  {2, 0, 0, false, false},   {12, 0, 0, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(JobStateCode(c.mib), c.state) << c.mib;
    EXPECT_EQ(JobReasonCode(c.mib), c.reason) << c.mib;
    EXPECT_EQ(IsActiveJobState(c.mib), c.active) << c.mib;
    EXPECT_EQ(IsCompletedJobState(c.mib), c.completed) << c.mib;
  }
  const STAT_DATE d = MakeDate(std::string("\x07\xEA\x0C\x13\x0A\x05\x09\x00", 8));
  EXPECT_EQ(d.year, 2026);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.day, 19);
  EXPECT_EQ(d.hour, 10);
  EXPECT_EQ(d.minute, 5);
  EXPECT_EQ(d.second, 9);
  EXPECT_EQ(MakeDate("short").year, 0);
  EXPECT_EQ(MakeDate(std::string("\x07\xEA\x0D\x13\x0A\x05\x09\x00", 8)).year, 0);  // month 13

  JobColumns j;
  j.jobIndex = 77;
  j.state = Int(9);
  j.owner = Str("bob");
  j.name = Str("Report");
  j.serviceTypes = Int(16 | 4);
  const STAT_JOB_RECORD r = MakeJobRecord(j);
  EXPECT_EQ(r.category, 9);
  EXPECT_STREQ(r.kind, "direct fax");
  EXPECT_STREQ(r.identifierOnSystem, "77");
  EXPECT_STREQ(r.clientId, "bob");
  EXPECT_EQ(r.reason, 16);
}

TEST(StatusLibConvert, NumericObjectIdentifiers) {
  EXPECT_EQ(ParseOid("1.3.6.1.2.1.1.5.0"), (Oid{1, 3, 6, 1, 2, 1, 1, 5, 0}));
  EXPECT_EQ(ParseOid(".1.3.6"), (Oid{1, 3, 6}));
  for (const char* bad : {"", "1", "1..3", "1.3.x", "sysName.0", "1.3.99999999999", "1.3."}) {
    EXPECT_TRUE(ParseOid(bad).empty()) << bad;
  }
}

}  // namespace
}  // namespace zrt
