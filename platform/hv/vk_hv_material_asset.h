#pragma once
// Material assets: the structural (physical) and the thermal properties of a
// material, each an element of its own (VkHvPropertySetElement) that
// materials name by id. The asset's texts (name, description, keywords,
// source, source URL) and a few numbers are built-in parameters of the asset
// element; the helpers read everything else. Every helper read returns eOk,
// or eKeyNotFound when the asset does not hold the value, which is then left
// at 0 (or empty).

#include <map>
#include <string>

#include "ge/vk_ge_vector3d.h"
#include "hv/vk_hv_element.h"

namespace VkHv {
// VkHvStructuralAssetHelper::getStructuralAssetClass.
namespace StructuralAssetClass {
enum Enum : int {
  kUndefined = 0,
  kBasic = 1,
  kGeneric = 2,
  kMetal = 3,
  kConcrete = 4,
  kWood = 5,
  kLiquid = 6,
  kGas = 7,
  kPlastic = 8
};
}  // namespace StructuralAssetClass
// VkHvPhysicalAssetHelper::getBehavior.
namespace StructuralBehavior {
enum Enum : int { kIsotropic = 0, kOrthotropic = 1, kTransverseIsotropic = 2 };
}  // namespace StructuralBehavior
// VkHvThermalAssetHelper::getThermalMaterialType.
namespace ThermalMaterialType {
enum Enum : int { kUndefined = 0, kGas = 1, kLiquid = 2, kSolid = 3 };
}  // namespace ThermalMaterialType
}  // namespace VkHv

// The values of one asset by the names the helpers read them under.
class VkHvPropertySetElement : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvPropertySetElement);

 public:
  enum class AssetKind { kStructural, kThermal };
  explicit VkHvPropertySetElement(AssetKind kind = AssetKind::kStructural) : m_kind(kind) {}
  AssetKind assetKind() const { return m_kind; }

  void setNumber(const std::string& name, double value) { m_numbers[name] = value; }
  void setVector(const std::string& name, const VkGeVector3d& value) { m_vectors[name] = value; }
  void setInteger(const std::string& name, int value) { m_integers[name] = value; }
  void setText(const std::string& name, const VkString& value) { m_texts[name] = value; }

  VkResult number(const std::string& name, double& value) const;
  VkResult vector(const std::string& name, VkGeVector3d& value) const;
  VkResult integer(const std::string& name, int& value) const;
  VkResult text(const std::string& name, VkString& value) const;

 private:
  AssetKind m_kind;
  std::map<std::string, double> m_numbers;
  std::map<std::string, VkGeVector3d> m_vectors;
  std::map<std::string, int> m_integers;
  std::map<std::string, VkString> m_texts;
};
using VkHvPropertySetElementPtr = VkSmartPtr<VkHvPropertySetElement>;

// What structural and thermal assets share. Reals are in internal units.
class VkHvPhysicalAssetHelper {
 public:
  explicit VkHvPhysicalAssetHelper(const VkHvPropertySetElement& asset) : m_asset(asset) {}

  VkResult getName(VkString& value) const { return m_asset.text("name", value); }
  VkResult getSubClass(VkString& value) const { return m_asset.text("subClass", value); }
  // VkHv::StructuralBehavior.
  VkResult getBehavior(int& value) const { return m_asset.integer("behavior", value); }
  VkResult getDensity(double& value) const { return m_asset.number("density", value); }
  VkResult getSpecies(VkString& value) const { return m_asset.text("species", value); }
  VkResult getGrade(VkString& value) const { return m_asset.text("grade", value); }
  // 1 for a light-weight concrete.
  VkResult getLightWeight(int& value) const { return m_asset.integer("lightWeight", value); }

 protected:
  const VkHvPropertySetElement& m_asset;
};

class VkHvStructuralAssetHelper : public VkHvPhysicalAssetHelper {
 public:
  using VkHvPhysicalAssetHelper::VkHvPhysicalAssetHelper;

  // VkHv::StructuralAssetClass.
  VkResult getStructuralAssetClass(int& value) const { return m_asset.integer("class", value); }
  // One value per direction: x, y, z (orthotropic) or 1, 2 (transversely
  // isotropic); an isotropic asset holds the same value in all three.
  VkResult getThermalExpansionCoefficient(VkGeVector3d& value) const {
    return m_asset.vector("thermalExpansionCoefficient", value);
  }
  VkResult getYoungModulus(VkGeVector3d& value) const { return m_asset.vector("youngModulus", value); }
  VkResult getPoissonModulus(VkGeVector3d& value) const { return m_asset.vector("poissonRatio", value); }
  VkResult getShearModulus(VkGeVector3d& value) const { return m_asset.vector("shearModulus", value); }
  VkResult getMinimumTensileStrength(double& value) const { return m_asset.number("tensileStrength", value); }
  VkResult getMinimumYieldStress(double& value) const { return m_asset.number("yieldStress", value); }
  VkResult getBending(double& value) const { return m_asset.number("bending", value); }
  VkResult getCompressionParallel(double& value) const {
    return m_asset.number("compressionParallel", value);
  }
  VkResult getCompressionPerpendicular(double& value) const {
    return m_asset.number("compressionPerpendicular", value);
  }
  VkResult getShearParallel(double& value) const { return m_asset.number("shearParallel", value); }
  VkResult getConcreteCompression(double& value) const {
    return m_asset.number("concreteCompression", value);
  }
  VkResult getShearStrengthReduction(double& value) const {
    return m_asset.number("shearStrengthReduction", value);
  }
};

class VkHvThermalAssetHelper : public VkHvPhysicalAssetHelper {
 public:
  using VkHvPhysicalAssetHelper::VkHvPhysicalAssetHelper;

  // VkHv::ThermalMaterialType.
  VkResult getThermalMaterialType(int& value) const { return m_asset.integer("type", value); }
  VkResult getIsTransmitsLight(bool& value) const;
  VkResult getEmissivity(double& value) const { return m_asset.number("emissivity", value); }
  VkResult getPorosity(double& value) const { return m_asset.number("porosity", value); }
  VkResult getSpecificHeat(double& value) const { return m_asset.number("specificHeat", value); }
  // The conductivity along x, which the asset holds as a built-in parameter.
  VkResult getThermalConductivity(double& value) const;
  VkResult getCompressibility(double& value) const { return m_asset.number("compressibility", value); }
  VkResult getPermeability(double& value) const { return m_asset.number("permeability", value); }
  VkResult getReflectivity(double& value) const { return m_asset.number("reflectivity", value); }
  VkResult getElectricalResistivity(double& value) const {
    return m_asset.number("electricalResistivity", value);
  }
  VkResult getGasViscosity(double& value) const { return m_asset.number("gasViscosity", value); }
  VkResult getLiquidViscosity(double& value) const { return m_asset.number("liquidViscosity", value); }
  VkResult getVaporPressure(double& value) const { return m_asset.number("vaporPressure", value); }
};
