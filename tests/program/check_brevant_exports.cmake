# Checks that libbrevant.so exports CBrevant's members and nothing else. Run with -DLIB=<path>.
execute_process(COMMAND nm -D -C --defined-only ${LIB} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REPLACE "\n" ";" lines "${out}")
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
set(found "")
foreach(line ${lines})
  if(NOT line MATCHES "^[0-9a-f]+ [A-Za-z] (.*)$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  if(name MATCHES "^_init$|^_fini$")
    continue()
  endif()
  list(FIND required "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "libbrevant.so exports more than CBrevant: ${name}")
  endif()
  list(APPEND found "${name}")
endforeach()
foreach(name ${required})
  list(FIND found "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "libbrevant.so does not export ${name}")
  endif()
endforeach()
