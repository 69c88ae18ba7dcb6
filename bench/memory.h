#pragma once

// The process's resident memory as the kernel counts it, for the per-step peaks.

namespace bench {

// VmRSS and VmHWM of /proc/self/status in KiB; -1 when unreadable.
long residentKiB();
long peakResidentKiB();
// Starts a new peak at the present resident size (/proc/self/clear_refs); false when
// the kernel does not offer it, the peak then counts from the start of the process.
bool resetPeak();

}  // namespace bench
