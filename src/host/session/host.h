// The headless host: one running application of a release, with its documents, answering
// for that release's application class on this thread while it lives.
#pragma once

#include "automation/create_object.h"
#include "host/api/acad.h"
#include "host/session/call_log.h"
#include "host/session/io.h"

#include <memory>
#include <optional>
#include <string>

namespace dravix::host::session {

struct HostOptions {
    int release = 17;              // 16 to 19
    std::optional<int> year;       // the caption's year; the release's own when unset
    std::u16string product = u"Dravix Host";
};

struct HostState;

class Host {
public:
    // Throws std::invalid_argument for a release this host does not know.
    Host(HostOptions options, InputSource& input, OutputSink& output);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    automation::Ref<api::AcadApplication> application() const;
    // Documents.Open, for the program and tests.
    automation::Ref<api::AcadDocument> open(const std::u16string& fullName);
    const CallLog& log() const;
    CallLog& log();

private:
    std::unique_ptr<HostState> state_;
    automation::Ref<api::AcadApplication> app_;
    std::optional<automation::RunningObjectScope> running_;
};

}  // namespace dravix::host::session
