#include "host/session/host.h"

#include "host/session/releases.h"
#include "host/session/state.h"

#include <stdexcept>

namespace dravix::host::session {

Host::Host(HostOptions options, InputSource& input, OutputSink& output) : state_(std::make_unique<HostState>()) {
    const HostRelease* r = findRelease(options.release);
    if (!r) throw std::invalid_argument("no host release " + std::to_string(options.release));
    state_->release = r->release;
    state_->year = options.year.value_or(r->year);
    state_->product = std::move(options.product);
    state_->input = &input;
    state_->output = &output;
    state_->saveAsType = r->nativeSaveAs;
    app_ = makeApplication(*state_);
    running_.emplace(r->applicationClass, automation::query<automation::Unknown>(app_));
}

Host::~Host() {
    running_.reset();
    // Objects still held elsewhere fail from now on instead of reaching a gone host.
    for (auto& d : state_->documents) {
        d->host = nullptr;
        d->closed = true;
    }
}

automation::Ref<api::AcadApplication> Host::application() const { return app_; }

automation::Ref<api::AcadDocument> Host::open(const std::u16string& fullName) {
    return app_->Documents()->Open(fullName, Variant(), Variant());
}

const CallLog& Host::log() const { return state_->log; }
CallLog& Host::log() { return state_->log; }

}  // namespace dravix::host::session
