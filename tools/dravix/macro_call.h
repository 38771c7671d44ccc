// One call as the macro layer makes it: the written arguments bound to the method's
// parameters in the caller's own variables, so by-reference write-back can be shown after.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "argument_syntax.h"
#include "automation/dispatch.h"
#include "automation/type_info.h"

namespace dravix::tool {

// A call that does not fit the method (too many arguments, a required one missing, an unknown
// parameter name, a value the parameter's type cannot take); what() says what was expected.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The automation value of a literal (not for Omitted).
automation::Variant toVariant(const Literal& literal);

class MacroCall {
public:
    // Binds `written` to `method`: positional arguments first, then named ones. A typed
    // parameter gets its argument converted now, as the macro language does for its variables.
    MacroCall(const automation::MethodDesc& method, std::span<const Argument> written);
    MacroCall(const MacroCall&) = delete;
    MacroCall& operator=(const MacroCall&) = delete;

    const automation::MethodDesc& method() const { return method_; }
    // The arguments to invoke with; by-reference ones point at this call's variables.
    std::vector<automation::Argument> arguments();
    // The by-reference arguments whose variable the method changed: parameter and new value.
    struct WrittenBack {
        const automation::ParamDesc* param;
        const automation::Variant* value;
    };
    std::vector<WrittenBack> writtenBack() const;

private:
    struct Slot {
        const automation::ParamDesc* param = nullptr;
        bool given = false;
        bool named = false;
        automation::Variant before;
        automation::Variant cell;
    };
    const automation::MethodDesc& method_;
    std::vector<Slot> slots_;  // one per parameter, never resized: arguments point into it
};

}  // namespace dravix::tool
