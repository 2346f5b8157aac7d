#pragma once
// What the workstation's CUPS scheduler says about a print queue and about
// the job last handed to it. Qt's printing hands a job over and does not
// look at the answer, so a queue that refuses jobs would swallow a print
// without a word; these two questions fill that gap.
//
// libcups is loaded when first asked (Qt's print support loads the same
// library), so nothing is needed at build time and a workstation without
// CUPS still prints: every answer is then "nothing known" (empty text).

#include <QString>

namespace report::cups {

// What the scheduler says about a queue. A stopped (paused) queue still
// takes jobs: it holds them and prints them when it is resumed. A queue
// that does not accept jobs refuses them.
struct QueueState {
    bool known = false;     // the scheduler knows the queue
    QString name;           // as asked
    bool accepting = true;  // "printer-is-accepting-jobs"
    bool stopped = false;   // "printer-state" stopped
    QString message;        // "printer-state-message", trimmed
};

// The state of the queue `name` ("queue" or "queue/instance"); not known
// when the scheduler does not know the queue or cannot be asked.
QueueState queueState(const QString& name);

// The scheduler's answer to the last request of this thread when that
// request failed (asked right after the last page, it is the answer to the
// job handed over); empty when it succeeded.
QString lastRequestFailure();

}  // namespace report::cups
