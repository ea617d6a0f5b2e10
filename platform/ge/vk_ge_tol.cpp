/*
 * Stores the shared, changeable default tolerance, constant-initialised before any dynamic
 * initialiser runs.
 */
#include "ge/vk_ge_tol.h"

VkGeTol VkGeContext::gTol;
