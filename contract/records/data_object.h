// Root of every contract record class.
#pragma once

template <class T>
class CDataObject {
 public:
  CDataObject() = default;
  // Records own heap texts and nested containers: they are duplicated only through Copy.
  CDataObject(const CDataObject&) = delete;
  CDataObject& operator=(const CDataObject&) = delete;
  virtual ~CDataObject() = default;

  // Copies the persistent fields of another record of the same class into this one.
  virtual void Copy(const T& other) = 0;
};
