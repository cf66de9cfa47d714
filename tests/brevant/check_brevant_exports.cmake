# Checks that libbrevant.so exports CBrevant's members and nothing else. Run with -DLIB=<path>.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/exported_names.cmake)
set(required
  "CBrevant::CBrevant()" "CBrevant::~CBrevant()" "CBrevant::Init()" "CBrevant::operator=(CBrevant const&)"
  "CBrevant::SetPointer(unsigned int, unsigned long, plat::Display*, plat::Surface*, plat::Surface*)"
  "CBrevant::EnterSlgGame(int)" "CBrevant::NewGame()" "CBrevant::Load(int)" "CBrevant::Save(int)"
  "CBrevant::GetMoney()" "CBrevant::SetMoney(int)" "CBrevant::GetNpcProperty(int, NpcPropertyStruct&)"
  "CBrevant::GetObjectProperty(char*, ObjectPropertyStruct&)" "CBrevant::GetObjectID(char**, int)"
  "CBrevant::GetTotalObject(int)" "CBrevant::UseObject(char*, int)" "CBrevant::UnladeObject(char*, int)"
  "CBrevant::AddObject(char*, int)" "CBrevant::DelObject(char*, int)" "CBrevant::SortObject()"
  "CBrevant::GetTotalNpcSkill(int)" "CBrevant::GetSkillID(char**, int)"
  "CBrevant::GetSkillProperty(char*, SkillPropertyStruct&, int)")
gorsin_exported_names_text("${LIB}" out)
gorsin_check_exported_names(libbrevant.so CBrevant "${out}" ${required})
