#pragma once
// How a batch command ends when something outside it ends it, so that every
// ending leaves no temporary file behind:
// - a reader of standard output that goes away (`| head -c 10`) gives a
//   write error (EPIPE) the command reports and fails with, instead of the
//   SIGPIPE that would kill it before its files are removed;
// - memory that runs out in any thread (std::bad_alloc that nothing
//   catches) ends it with "vantrel: out of memory" and exit status 1, its
//   temporary files removed.
// The signals that end a process remove the files themselves (see
// RemoveOnInterrupt).

void PrepareBatchEndings();
