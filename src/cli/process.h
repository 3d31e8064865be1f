#ifndef FOLIOSCAN_CLI_PROCESS_H_
#define FOLIOSCAN_CLI_PROCESS_H_

// The few values the whole process shares. All are set on the main thread
// before the page task starts and only read afterwards, so none is locked.

#include <cstdint>
#include <optional>
#include <semaphore>
#include <string>
#include <vector>

namespace folioscan {

extern std::vector<std::string> LANGS;  // "ru-RU", then "en-US"
extern std::string CONTROL_TEXT;        // "HELLO WORLD 12345"
extern std::vector<std::string> args;   // argv, element 0 the invocation path
extern std::string path;                // the page's path, as typed
extern std::string mode;                // argument 2, or "--md"; not validated
extern std::counting_semaphore<> sem;   // the page task signals it once
extern std::int32_t exitCode;

// Sets LANGS, CONTROL_TEXT and args, in that order.
void initProcessValues(int argc, char** argv);

// Writes `text` and one line feed to stderr in a single unbuffered write.
void err(const std::string& text);

// Writes `text` as it stands to stderr in a single unbuffered write.
void errRaw(const std::string& text);

// Writes `text` and one line feed to the buffered stdout; flushed at exit.
void writeLine(const std::string& text);

// Writes `text` as it stands to the buffered stdout (a document already made
// of whole lines).
void writeOut(const std::string& text);

// Flushes stdout. Nothing when all that was written reached it; otherwise
// why not (a full disk, a closed stdout), so that lost results never end in
// a status that says they were written.
std::optional<std::string> flushOut();

}  // namespace folioscan

#endif  // FOLIOSCAN_CLI_PROCESS_H_
