/*
 * Each row hands a key, a kind and a default to the macro passed as X, so one list expands into
 * fields, classes or statements. The key is only pasted or quoted, which is why 2DPlanViewEl may
 * start with a digit: it becomes m_2DPlanViewEl and _2DPlanViewEl_PropDesc. The kind must name a
 * member of OptionKind whose field type the default can initialize. Row order sets the field order
 * and the order in which descriptors enter the property map, except that UseFamTypeRef is first
 * put right after UseActiveView. Rows are joined by trailing backslashes, so a line comment inside
 * the table would swallow the rows after it.
 */
#pragma once
// The 109 export options in field order: key, kind of value, default. Every
// list of options in the module (the fields of IfcProperties, the descriptor
// classes, the property map) is generated from this one table, so the three
// cannot drift apart.
//
// Kinds: Database (the BIM database object), Text, Flag, Enum (a small
// enumeration: a signed 32-bit field that passes through the dictionary as
// one byte), Handle (an unsigned 64-bit element handle), UInt32, UInt16,
// Double, Time (a signed 64-bit packed time stamp), HandleArray, TextArray.

// The folders of the XML property-set and quantity-set definitions, relative
// to the module's folder; '\\' and '/' both separate folders.
#define WQ_DEFAULT_PSD_FOLDER L"..\\..\\Ifc\\Data\\QUBRAX\\PSDQTO\\IFC4\\psd"
// The PSDFolder and QTOFolder rows name these two macros, which are replaced where the table is
// expanded, not where it is defined, so both must still be defined there. The QTOFolder row, for
// example, makes this text the initializer of m_QTOFolder, and each new options object starts with
// it until a write replaces it. Each doubled backslash in the literal is one character; the path
// climbs two folders before it descends into Ifc. A default must have no comma outside
// parentheses, because braces do not stop the preprocessor from splitting it into further
// arguments.
#define WQ_DEFAULT_QTO_FOLDER L"..\\..\\Ifc\\Data\\QUBRAX\\PSDQTO\\IFC4\\qto"

// clang-format off
#define WQ_IFC_OPTIONS(X)                                              \
  X(Database,                        Database,    nullptr)             \
  X(IfcFilePath,                     Text,        L"")                 \
  X(FileVersion,                     Enum,        4)                   \
  X(FileType,                        Enum,        1)                   \
  X(Phase,                           Handle,      0)                   \
  X(SpaceBound,                      Enum,        1)                   \
  X(ProjOrigin,                      Enum,        1)                   \
  X(Split,                           Flag,        false)               \
  X(Steel,                           Flag,        false)               \
  X(FhFileDesc,                      Text,        L"")                 \
  X(FhFileName,                      Text,        L"")                 \
  X(FhAuthName,                      Text,        L"User")             \
  X(FhAuthEmail,                     Text,        L"user@example.com") \
  X(FhOrganiz,                       Text,        L"Zorv")             \
  X(FhAuthoriz,                      Text,        L"AuthorizationTest") \
  X(FhAppName,                       Text,        L"")                 \
  X(FhVersion,                       Text,        L"20181217_1515(x64)") \
  X(FhFSchema,                       Text,        L"")                 \
  X(FhExchange,                      Enum,        1)                   \
  X(PaPurpose,                       Enum,        1)                   \
  X(PaProjDesc,                      Text,        L"")                 \
  X(PaUserDefPurpose,                Text,        L"")                 \
  X(PaAddrLine1,                     Text,        L"")                 \
  X(PaAddrLine2,                     Text,        L"")                 \
  X(PaPOBox,                         Text,        L"")                 \
  X(PaCity,                          Text,        L"")                 \
  X(PaPostCode,                      Text,        L"")                 \
  X(PaState,                         Text,        L"")                 \
  X(PaCountry,                       Text,        L"")                 \
  X(PaIntLoc,                        Text,        L"")                 \
  X(PaOverrideAddress,               Flag,        false)               \
  X(PaAddrToBuild,                   Flag,        true)                \
  X(PaAddrToSite,                    Flag,        false)               \
  X(2DPlanViewEl,                    Flag,        false)               \
  X(LinkedAsSeparate,                Flag,        false)               \
  X(VisibleOnly,                     Flag,        false)               \
  X(FilterViewId,                    Handle,      ~0ull)               \
  X(RoomsIn3D,                       Flag,        false)               \
  X(HalvoPropSets,                   Flag,        false)               \
  X(IgnoreIfcPg,                     Flag,        true)                \
  X(IfcCommonPropSets,               Flag,        false)               \
  X(BaseQuantities,                  Flag,        false)               \
  X(Schedules,                       Flag,        false)               \
  X(SchedFilter,                     Flag,        false)               \
  X(MaterialPropSets,                Flag,        false)               \
  X(UserDefPSets,                    Flag,        false)               \
  X(UDefPSetsFileName,               Text,        L"")                 \
  X(ParamMapTable,                   Flag,        false)               \
  X(ParamMapFileName,                Text,        L"")                 \
  X(ClName,                          Text,        L"")                 \
  X(ClSource,                        Text,        L"")                 \
  X(ClEdition,                       Text,        L"")                 \
  X(ClDocLocation,                   Text,        L"")                 \
  X(ClFieldName,                     Text,        L"")                 \
  X(ClEditTime,                      Time,        0)                   \
  X(LevelOfDetail,                   Enum,        2)                   \
  X(CLOD_MaxNumGridLines,            UInt32,      10000)               \
  X(CLOD_MaxFacetEdgeLength,         Double,      100000.0)            \
  X(CLOD_NormalTolerance,            Double,      360.0)               \
  X(CLOD_SurfaceTolerance,           Double,      0.0)                 \
  X(CLOD_GridAspectRatio,            Double,      0.0)                 \
  X(CLOD_BetweenKnots,               UInt16,      0)                   \
  X(CLOD_PointsPerEdge,              UInt32,      0)                   \
  X(CLOD_RecalculateSurfaceTolerance, Flag,       true)                \
  X(CLOD_FastMode,                   Flag,        false)               \
  X(CLOD_UseTesselation,             Flag,        true)                \
  X(CLOD_Curve3dPointsEpsilon,       Double,      0.0)                 \
  X(PartsAsBuildElem,                Flag,        false)               \
  X(SolidModel,                      Flag,        false)               \
  X(UseActiveView,                   Flag,        false)               \
  X(2DRoomBound,                     Flag,        false)               \
  X(IncSiteElev,                     Flag,        false)               \
  X(StoreGuidAsParam,                Flag,        false)               \
  X(ExportBoundBox,                  Flag,        false)               \
  X(KeepTesGeomAsTriangl,            Flag,        false)               \
  X(CoplanarFacesToExtrusion,        Flag,        true)                \
  X(UseFamTypeRef,                   Flag,        false)               \
  X(UseVisibleNameAsEntityName,      Flag,        false)               \
  X(UseTypeNameOnlyForIfcType,       Flag,        false)               \
  X(CompanyType,                     Text,        L"")                 \
  X(CompanyName,                     Text,        L"")                 \
  X(StreetAddr,                      Text,        L"")                 \
  X(City,                            Text,        L"")                 \
  X(State,                           Text,        L"")                 \
  X(PostCode,                        Text,        L"")                 \
  X(Country,                         Text,        L"")                 \
  X(CompanyPhone,                    Text,        L"")                 \
  X(CompanyEmail,                    Text,        L"")                 \
  X(BuildName,                       Text,        L"")                 \
  X(BuildType,                       Text,        L"")                 \
  X(BuildDesc,                       Text,        L"")                 \
  X(ProjName,                        Text,        L"")                 \
  X(ProjDesc,                        Text,        L"")                 \
  X(ProjPhase,                       Text,        L"")                 \
  X(SiteLoc,                         Text,        L"")                 \
  X(SiteDesc,                        Text,        L"")                 \
  X(FacilityType,                    Enum,        2)                   \
  X(FacilityPredefinedType,          Text,        L"")                 \
  X(ElementsToExport,                HandleArray, {})                  \
  X(ElementsToExclude,               HandleArray, {})                  \
  X(GeoRefCRSName,                   Text,        L"")                 \
  X(GeoRefCRSDesc,                   Text,        L"")                 \
  X(GeoRefEPSGCode,                  Text,        L"")                 \
  X(GeoRefGeodeticDatum,             Text,        L"")                 \
  X(GeoRefMapUnit,                   Text,        L"")                 \
  X(PSDFolder,                       Text,        WQ_DEFAULT_PSD_FOLDER) \
  X(QTOFolder,                       Text,        WQ_DEFAULT_QTO_FOLDER) \
  X(ExcludeList,                     TextArray,   {})                  \
  X(CategoryMappingFile,             Text,        L"")
// clang-format on
