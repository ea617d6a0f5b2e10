#pragma once
// The last phase of a run: the inverse attributes of the finished model are
// computed, and every instance of a kind that means nothing alone
// (placements, geometry, styles, quantities...) that nothing refers to is
// deleted, then what only the deleted ones referred to, until the file holds
// no such orphan. Roots and the instances that attach themselves to what
// they describe are never deleted.

namespace WQ_IFCEXPORT {

void finalizeModel();

}  // namespace WQ_IFCEXPORT
