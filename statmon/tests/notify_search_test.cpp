// The job-notification thread's search over the completed jobs (newest
// first): which of the user's jobs are new since the last look, in which
// order they are notified, and which of them the mode raises a popup for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notify/notify_thread.h"

namespace statmon_test {
namespace {

// The texts that vary between cases; Rows fills in the others.
struct Job {
  const char* owner;
  const char* id;
  const char* reason;
};

// Flattens the jobs into one list of eight texts each, so job i starts at 8 * i with its owner,
// followed by id and reason. The status text is "Completed" even for a cancelled or aborted job,
// so only the reason can decide about a popup.
std::vector<std::string> Rows(const std::vector<Job>& jobs) {
  std::vector<std::string> rows;
  for (const Job& j : jobs) {
    rows.insert(rows.end(), {j.owner, j.id, j.reason, std::string("Doc ") + j.id, j.owner, "Completed", "Print",
                             "10:00:00 AM"});
  }
  return rows;
}

// Each successful call finds one job and moves the mark to it. In the first case the mark is C:
// the first call finds B, the next passes over bob's X and finds A, and the remaining two find
// nothing.
TEST(NotifySearch, EachLookNotifiesTheNewOwnJobsOldestFirstAndTheModeChoosesThePopups) {
  struct Case {
    const char* what;
    std::vector<Job> jobs;
    std::string mark;
    // In these cases 16 raises a popup for "Normal" and 1 for "Aborted" and "Unknown Reason"; the
    // cases with 17 that find jobs hold only "Normal" ones.
    int32_t mode;
    std::string client;
    std::vector<std::string> found;   // ids in the order they were found
    std::vector<std::string> popups;  // ids that raised a popup
  } cases[] = {
      {"three own jobs, the oldest notified",
       {{"carol", "A", "Normal"}, {"bob", "X", "Normal"}, {"carol", "B", "Normal"}, {"carol", "C", "Normal"}},
       "C", 17, "carol", {"B", "A"}, {"B", "A"}},
      {"the newest own job already notified",
       {{"carol", "A", "Normal"}, {"carol", "B", "Normal"}}, "A", 17, "carol", {}, {}},
      {"only printed jobs raise a popup with mode 16",
       {{"carol", "A", "Cancelled"}, {"carol", "B", "Normal"}, {"carol", "C", "Normal"}},
       "C", 16, "carol", {"B", "A"}, {"B"}},
      {"only failed jobs with mode 1",
       {{"carol", "A", "Aborted"}, {"carol", "B", "Normal"}, {"carol", "C", "Unknown Reason"}},
       "", 1, "carol", {"C", "B", "A"}, {"C", "A"}},
      {"no mark: every own job is new", {{"bob", "X", "Normal"}, {"carol", "A", "Normal"}, {"carol", "B", "Normal"}},
       "", 16, "carol", {"B", "A"}, {"B", "A"}},
      {"a mark no longer listed", {{"carol", "A", "Normal"}}, "gone", 16, "carol", {"A"}, {"A"}},
      {"no client identifier: nothing is ever found", {{"", "A", "Normal"}}, "", 17, "", {}, {}},
  };
  for (const Case& c : cases) {
    statmon::STATMON_PARAM_BLOCK block;
    block.jobClientId = c.client;
    statmon::CBDNotifyJobThread thread(&block);
    // No windows are wanted here; the rows collected in `shown` tell which jobs would have raised
    // one.
    thread.makePopups = false;
    thread.set_mode(c.mode);
    thread.set_lastNotified(c.mark);
    const std::vector<std::string> rows = Rows(c.jobs);
    std::vector<std::string> found;
    // One call per job is enough to find them all. A call that found the same job again would make
    // `found` longer than expected.
    for (size_t i = 0; i < c.jobs.size(); ++i) {
      if (thread.GetLastOwnerJob(rows, static_cast<uint32_t>(c.jobs.size()))) found.push_back(thread.lastNotified());
    }
    // A job without a popup still counts as found and moves the mark, as the cancelled A does with
    // mode 16.
    EXPECT_EQ(c.found, found) << c.what;
    std::vector<std::string> popups;
    for (const auto& row : thread.shown) popups.push_back(row[1]);
    EXPECT_EQ(c.popups, popups) << c.what;
  }
}

TEST(NotifySearch, TheFirstLookMarksTheNewestOwnJob) {
  statmon::STATMON_PARAM_BLOCK block;
  block.jobClientId = "carol";
  statmon::CBDNotifyJobThread thread(&block);
  thread.set_lastNotified("old");
  // The second argument is the number of jobs, not of texts.
  thread.MarkNewestOwnJob(Rows({{"bob", "X", "Normal"}}), 1);
  EXPECT_EQ("old", thread.lastNotified()) << "no own job keeps the mark";
  // The list is newest first, so the mark is the first row of the user's own: bob's X is passed
  // over and B is taken before the older A.
  thread.MarkNewestOwnJob(Rows({{"bob", "X", "Normal"}, {"carol", "B", "Normal"}, {"carol", "A", "Normal"}}), 3);
  EXPECT_EQ("B", thread.lastNotified());
}

}  // namespace
}  // namespace statmon_test
