#pragma once
// What the data table service knows of every table, whatever its row type.
#include <string>
#include <typeindex>
#include <vector>

namespace framework {

class DataTableBase {
public:
    DataTableBase(std::string name, std::type_index rowType) : name_(std::move(name)), rowType_(rowType) {}
    virtual ~DataTableBase() = default;

    const std::string& name() const { return name_; }
    std::type_index rowType() const { return rowType_; }
    virtual int Count() const = 0;
    // Replaces the rows with those of `text`; on failure the rows stay as they
    // were and `error` says why.
    virtual bool ParseText(const std::string& text, std::string& error) = 0;
    // Replaces the rows with every row of `text` that reads well; one message
    // (naming its line) for each row passed over.
    virtual std::vector<std::string> ParseGoodRows(const std::string& text) = 0;

private:
    std::string name_;
    std::type_index rowType_;
};

}  // namespace framework
