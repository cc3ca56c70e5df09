#pragma once
// Base of every in-memory record saved as one backend row: the row's id and the row's columns.

#include <boost/json/fwd.hpp>
#include <string>

namespace mf
{

class GameData
{
public:
    virtual ~GameData() = default;

    const std::string& inDate() const { return _inDate; }
    void inDate(std::string inDate_) { _inDate = std::move(inDate_); }
    bool HasData() const { return !_inDate.empty(); }
    void ClearData() { _inDate.clear(); }

    // The row's columns as the backend's parameter object.
    virtual boost::json::object GetParam() const = 0;

protected:
    std::string _inDate;
};

} // namespace mf
