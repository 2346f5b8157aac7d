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

// Why the queue `name` ("queue" or "queue/instance") takes no job now: it
// refuses jobs, or it is stopped. Empty when it takes jobs or when the
// scheduler does not know the queue.
QString queueRefusal(const QString& name);

// The scheduler's answer to the last request of this thread when that
// request failed (asked right after the last page, it is the answer to the
// job handed over); empty when it succeeded.
QString lastRequestFailure();

}  // namespace report::cups
