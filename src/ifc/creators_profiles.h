#pragma once
// Creators of profile definitions and of the swept and box-shaped items of
// body representations. Sizes are written as given, in the export's units;
// every size the schema requires to be positive must be above 1e-10.
// ProfileType comes as text ("AREA") for the arbitrary and composite
// profiles and as an enumeration value (createEnumValue of
// "IfcProfileTypeEnum") for the parameterized ones.

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId createIfcArbitraryClosedProfileDef(VkDAI::Model* model, const VkString& profileType,
                                                 const VkString& profileName,
                                                 const VkDAIObjectId& outerCurve);
// At least one inner curve (VkError(eInvalidInput)); a profile without voids
// is an IfcArbitraryClosedProfileDef.
VkDAIObjectId createIfcArbitraryProfileDefWithVoids(VkDAI::Model* model, const VkString& profileType,
                                                    const VkString& profileName,
                                                    const VkDAIObjectId& outerCurve,
                                                    const VkArray<VkDAIObjectId>& innerCurves);
VkDAIObjectId createIfcArbitraryOpenProfileDef(VkDAI::Model* model, const VkString& profileType,
                                               const VkString& profileName, const VkDAIObjectId& curve);
VkDAIObjectId createIfcCompositeProfileDef(VkDAI::Model* model, const VkString& profileType,
                                           const VkString& profileName,
                                           const VkArray<VkDAIObjectId>& profiles);
// A radius not above 1e-10 throws VkError(eNegativeValue).
VkDAIObjectId createIfcCircleProfileDef(VkDAI::Model* model, const VkDAI::Enum& profileType,
                                        const VkString& profileName, const VkDAIObjectId& position,
                                        double radius);
// The wall thickness too must be above 1e-10 (VkError(eNegativeValue)).
VkDAIObjectId createIfcCircleHollowProfileDef(VkDAI::Model* model, const VkDAI::Enum& profileType,
                                              const VkString& profileName, const VkDAIObjectId& position,
                                              double radius, double wallThickness);
// XDim and YDim above 1e-10, else VkError(eInvalidInput).
VkDAIObjectId createIfcRectangleProfileDef(VkDAI::Model* model, const VkDAI::Enum& profileType,
                                           const VkString& profileName, const VkDAIObjectId& position,
                                           const double& xDim, const double& yDim);
// Depth above 1e-10, else VkError(eInvalidInput).
VkDAIObjectId createIfcExtrudedAreaSolid(VkDAI::Model* model, const VkDAIObjectId& sweptArea,
                                         const VkDAIObjectId& position,
                                         const VkDAIObjectId& extrudedDirection, const double& depth);
VkDAIObjectId createIfcSurfaceCurveSweptAreaSolid(VkDAI::Model* model, const VkDAIObjectId& sweptArea,
                                                  const VkDAIObjectId& position,
                                                  const VkDAIObjectId& directrix, double startParam,
                                                  double endParam, const VkDAIObjectId& referenceSurface);
VkDAIObjectId createIfcSurfaceOfLinearExtrusion(VkDAI::Model* model, const VkDAIObjectId& sweptCurve,
                                                const VkDAIObjectId& position,
                                                const VkDAIObjectId& extrudedDirection, double depth);
// Each size above 1e-10: a failing one prints "The x-Value of the bounding
// box must be positive.\n" (y, z likewise) and throws VkError(eInvalidInput).
VkDAIObjectId createIfcBoundingBox(VkDAI::Model* model, const VkDAIObjectId& corner, double xDim, double yDim,
                                   double zDim);

}  // namespace WQ_IFCEXPORT
