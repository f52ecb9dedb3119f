#pragma once
// A log of what happened (sounds played, host calls), numbered from 0 since
// the start, that readers poll with "everything since number N". Only the
// newest records are kept, so a long run cannot grow it without bound.
#include <deque>
#include <vector>

namespace engine {

template <class Record>
class RecordLog {
public:
    static constexpr size_t kKept = 4096;

    void Add(Record record) {
        records_.push_back(std::move(record));
        if (records_.size() > kKept) {
            records_.pop_front();
            ++first_;
        }
    }
    // The records numbered `index` and later that are still kept.
    std::vector<Record> Since(size_t index) const {
        const size_t skip = index > first_ ? index - first_ : 0;
        if (skip >= records_.size()) return {};
        return {records_.begin() + long(skip), records_.end()};
    }
    // The number the next record will get.
    size_t count() const { return first_ + records_.size(); }

private:
    std::deque<Record> records_;
    size_t first_ = 0;
};

}  // namespace engine
