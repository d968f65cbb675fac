// libFuzzer target: arbitrary text sent to the server as one statement. The
// server must answer or refuse it; a crash, a sanitizer's finding or a hang is
// a fault. Each input runs in a transaction that is rolled back, so every
// input meets the same demo hospital and a finding replays as it was found.

#include "server/Database.h"
#include "server/ServerError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

tavrix::server::Database& server() {
    using tavrix::server::Database;
    static const auto db = [] {
        auto d = Database::open(":memory:", Database::OpenMode::CreateDemo);
        d->setCommandTimeout(std::chrono::seconds(2));
        return d;
    }();
    return *db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& db = server();
    db.begin();
    try {
        db.execute(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const tavrix::server::ServerError&) {
        // a refusal is an answer
    }
    db.rollback();
    return 0;
}
