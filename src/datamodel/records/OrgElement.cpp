/*
 * Compares two directory entries member by member as tuples, so two entries are equal only when
 * all fifteen members match.
 */
#include "OrgElement.h"

#include <tuple>

namespace {

auto orgElementFields(const OrgElement &e)
{
    // A member added to OrgElement must be added here too, or equality will ignore it.
    return std::tie(e.id, e.name, e.fullName, e.spelling, e.employeeCode, e.parentId, e.duty, e.spareText1, e.email,
                    e.photoName, e.spareText2, e.showType, e.platform, e.employee, e.authType);
}

} // namespace

bool OrgElement::operator==(const OrgElement &other) const
{
    return orgElementFields(*this) == orgElementFields(other);
}
