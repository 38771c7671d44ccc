// A document as the command line sees it.
#pragma once

#include "host/commands/command_line.h"
#include "host/session/state.h"

namespace dravix::host::session {

class CommandDocument final : public commands::Document {
public:
    explicit CommandDocument(DocState& doc) : doc_(doc) {}
    model::Drawing& drawing() override;
    void replaceDrawing(model::Drawing previous) override;
    model::SpaceId currentSpace() override;
    model::RecordId lastVisible() override;
    std::vector<model::RecordId> explode(model::RecordId entity) override;
    model::RecordId addRotatedDimension(const model::Point& ext1, const model::Point& ext2,
                                        const model::Point& dimLine, double rotation) override;

private:
    DocState& doc_;
};

}  // namespace dravix::host::session
