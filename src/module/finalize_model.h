#pragma once
// The last phase of a run: the inverse attributes of the finished model are
// computed, and every local placement that places no product and that no
// other placement refers to is deleted (in one pass: a placement referred to
// only by such an orphan stays).

namespace WQ_IFCEXPORT {

void finalizeModel();

}  // namespace WQ_IFCEXPORT
