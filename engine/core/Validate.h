#pragma once
// Invariant checks that cost time: on in the test build (DT_VALIDATE=1), off elsewhere. Unlike assert they
// do not follow NDEBUG, and a check's operands are compiled in every build, so a release build cannot
// break on a variable that only a check reads.
//   DT_VALIDATE_CHECK(cond, "what went wrong")  logs the message and aborts when cond is false.
//   if (eng::kValidate) { ... }                 guards a whole checking pass.

#ifndef DT_VALIDATE
#define DT_VALIDATE 0
#endif

namespace eng {

inline constexpr bool kValidate = DT_VALIDATE != 0;

// Logs "Broken invariant: WHAT (FILE:LINE)" as an error, writes pending preferences, and aborts.
[[noreturn]] void FailInvariant(const char* what, const char* file, int line);
// An empty Ref dereferenced: checked in every build, since reading through null would go on unseen in a
// release build. Logs "Dereferenced an empty handle in WHERE" and stops as FailInvariant does.
[[noreturn]] void FailEmptyRef(const char* where);

}  // namespace eng

// The condition is evaluated only when validation is on (&& short-circuits on the constant).
#define DT_VALIDATE_CHECK(cond, what)                                                    \
    do {                                                                                 \
        if (::eng::kValidate && !(cond)) ::eng::FailInvariant(what, __FILE__, __LINE__); \
    } while (0)
