#pragma once
// ReadAhead: a reading the start needs later, begun on a thread of the system's pool so that it
// overlaps the round trips the start's own thread makes meanwhile (its first windows cost tens of
// milliseconds under Wine). A reading posts nothing back: it fills what its later reader takes
// through a once-initialisation, which waits for the pool thread when that is still busy, and it
// touches nothing the process frees while it may run. A pool thread, not a listed Thread: a listed
// thread makes a window of its own.
namespace ReadAhead {

// Queues work on the pool; false when the pool refused it, and the reader then reads for itself.
bool Queue(void (*work)());

}  // namespace ReadAhead
