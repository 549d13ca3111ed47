#pragma once
// The end of a desktop session (SIGTERM, SIGHUP) or Ctrl+C in the terminal that started the
// IDE (SIGINT) ends the event loop in order, so the options and the session are saved as on
// a normal exit. Nothing can be asked then: a text with unsaved changes is not written.
class QObject;

// Call once, after the application object exists; the notifier is a child of `owner`.
void quit_on_termination_signals(QObject* owner);
